unit Branches;

interface

uses
  SysUtils, Classes;

type
  // A method and a routine written once per platform: the compiler reads one branch.
  TProbe = class(TObject)
  private
    FValue: Integer;
  public
    function Path(const Name: string): string;
    function Size: Integer;
    property Value: Integer read FValue;
  end;

  TEmpty = class(TObject)
  public
    procedure Reset;
  end;

  // A heading written once per branch: the compiler reads one.
{$IFDEF FPC}
  TDual = class(TObject)
{$ELSE}
  TDual = class(TPersistent)
{$ENDIF}
  private
    FValue: Integer;
  public
    procedure Run;
  end;

function PageSize: Integer;

implementation

function TProbe.Path(const Name: string): string;
begin
  Result := Name;
end;

function TProbe.Size: Integer;
{$IFDEF MSWINDOWS}
var
  N: Integer;
begin
  N := 4;
  Result := N;
end;
{$ELSE}
begin
  Result := 8;
end;
{$ENDIF}

procedure TDual.Run;
begin
  FValue := 1;
end;

function PageSize: Integer;
{$IFDEF MSWINDOWS}
begin
  Result := 4096;
end;
{$ELSE}
begin
  Result := 8192;
end;
{$ENDIF}

procedure TEmpty.Reset;
begin
end;

end.
