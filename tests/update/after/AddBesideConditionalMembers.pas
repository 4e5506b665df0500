unit Probe;

interface

type
  // Was nur beim Testen gebraucht wird, steht in bedingten Blöcken.
  TProbe = class(TObject)
  private
    FLevel: Integer;
    FDepth: Integer;
    procedure SetDepth(const Value: Integer);
    property Depth : Integer read FDepth write SetDepth;
    {$IFDEF DEBUG}
    FTrace: string;
    {$ENDIF}
  public
    constructor Create;
    procedure Reset;
    {$IFDEF DEBUG}
    procedure Dump;
    {$ENDIF}
  end;

  // Eine Methode mit einem Rumpf je Plattform.
  TShell = class(TObject)
  public
    procedure Open(const Path: string);
    procedure Close;
  end;

implementation

constructor TProbe.Create;
begin
  inherited Create;
end;

procedure TProbe.SetDepth(const Value: Integer);
begin
  if FDepth <> Value then
  begin
    FDepth := Value;
  end;
end;

procedure TProbe.Reset;
begin
end;

{$IFDEF DEBUG}
procedure TProbe.Dump;
begin
end;
{$ENDIF}

{$IFDEF MSWINDOWS}
procedure TShell.Open(const Path: string);
begin
  WriteLn('Windows: ', Path);
end;
{$ELSE}
procedure TShell.Open(const Path: string);
begin
  WriteLn('Posix: ', Path);
end;
{$ENDIF}

procedure TShell.Close;
begin
end;

end.
