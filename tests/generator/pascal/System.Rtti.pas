{ Stand-in for Delphi's System.Rtti: TValue, a record without comparison operators.

  Generated units name a fixed uses clause. The types that real classes take from further
  units (a developer adds those units to the clause) are declared here as well, each with the
  kind it has in its own unit: DB's field types, FmtBCD's TBCD, Indy's events, Castle Game
  Engine's colour record, IniFiles' option sets. }
unit System.Rtti;

interface

uses
  Rtti, FmtBCD;

type
  TValue = Rtti.TValue;

  { Data.FmtBcd: a record; its operators are global ones of that unit, not visible here. }
  TBCD = FmtBCD.TBCD;

  { Data.DB }
  TFieldType = (ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
    ftCurrency, ftBCD, ftDate, ftTime, ftDateTime);
  TFieldAttribute = (faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed);
  TFieldAttributes = set of TFieldAttribute;

  { IdContext, IdCustomTCPServer }
  TIdContext = class(TObject)
  end;
  TIdServerThreadEvent = procedure(AContext: TIdContext) of object;
  TIdPort = Word;

  { CastleColors, CastleVectors: a record with arithmetic operators and no "=" }
  TVector4 = record
    Data: array [0..3] of Single;
    class operator + (const A, B: TVector4): TVector4;
  end;
  TCastleColor = TVector4;

  { IniFiles }
  TIniFileOption = (ifoStripComments, ifoStripInvalid, ifoEscapeLineFeeds, ifoCaseSensitive);
  TIniFileOptions = set of TIniFileOption;

implementation

class operator TVector4.+ (const A, B: TVector4): TVector4;
var
  I: Integer;
begin
  for I := 0 to 3 do
    Result.Data[I] := A.Data[I] + B.Data[I];
end;

end.
