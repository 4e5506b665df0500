{ Reads Pascal units with Free Pascal's own parser library, fcl-passrc, as a peer to measure
  the unit reader against: each unit given is parsed ROUNDS times; prints the milliseconds of
  one round over all units that parse, then the names of those that do not.
  Usage: PassrcPeer ROUNDS UNIT... }
program PassrcPeer;

{$mode objfpc}{$H+}

uses
  SysUtils, Classes, DateUtils, PParser, PasTree;

type
  { The tree is built and thrown away; nothing is looked up. }
  TBenchEngine = class(TPasTreeContainer)
  public
    function CreateElement(AClass: TPTreeElement; const AName: String; AParent: TPasElement;
      AVisibility: TPasMemberVisibility; const ASourceFilename: String;
      ASourceLinenumber: Integer): TPasElement; override;
    function FindElement(const AName: String): TPasElement; override;
  end;

function TBenchEngine.CreateElement(AClass: TPTreeElement; const AName: String;
  AParent: TPasElement; AVisibility: TPasMemberVisibility; const ASourceFilename: String;
  ASourceLinenumber: Integer): TPasElement;
begin
  Result := AClass.Create(AName, AParent);
  Result.Visibility := AVisibility;
  Result.SourceFilename := ASourceFilename;
  Result.SourceLinenumber := ASourceLinenumber;
end;

function TBenchEngine.FindElement(const AName: String): TPasElement;
begin
  Result := nil;
end;

function Parses(const FileName: String): Boolean;
var
  Engine: TBenchEngine;
  Module: TPasModule;
begin
  Engine := TBenchEngine.Create;
  Module := nil;
  try
    try
      Module := ParseSource(Engine, [FileName, '-Sd'], 'linux', 'x86_64', []);
      Result := True;
    except
      Result := False;
    end;
  finally
    Module.Free;
    Engine.Free;
  end;
end;

var
  Units: TStringList;
  Rounds, Round, I: Integer;
  Started: TDateTime;
begin
  Rounds := StrToInt(ParamStr(1));
  Units := TStringList.Create;
  try
    for I := 2 to ParamCount do
      if Parses(ParamStr(I)) then
        Units.Add(ParamStr(I))
      else
        WriteLn(StdErr, 'not parsed: ', ParamStr(I));
    Started := Now;
    for Round := 1 to Rounds do
      for I := 0 to Units.Count - 1 do
        Parses(Units[I]);
    WriteLn(FormatFloat('0.000', MilliSecondsBetween(Now, Started) / Rounds), ' ', Units.Count);
  finally
    Units.Free;
  end;
end.
