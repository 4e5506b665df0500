unit CodecUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TCodec = class(TObject)
  public
    FDefault: TEncoding;
    procedure SetDefault(const Value: TEncoding);
    function GetPreamble: TBytes;
    function Clone: TCodec;
    property Default : TEncoding read FDefault write SetDefault;
  end;

implementation

procedure TCodec.SetDefault(const Value: TEncoding);
begin
  FDefault := Value;
end;

function TCodec.GetPreamble: TBytes;
begin
  Result := System.Default(TBytes); // Standard-Rückgabewert
end;

function TCodec.Clone: TCodec;
begin
  Result := System.Default(TCodec); // Standard-Rückgabewert
end;

end.
