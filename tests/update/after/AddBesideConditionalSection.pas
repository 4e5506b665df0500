unit Probe;

interface

type
  // Was nur beim Testen gebraucht wird, steht in bedingten Blöcken.
  TProbe = class(TObject)
  private
    FLevel: Integer;
    {$IFDEF DEBUG}
    FTrace: string;
    {$ENDIF}
  public
    constructor Create;
    {$IFDEF DEBUG}
    procedure Dump;
    {$ENDIF}
  end;

  // Eine Methode mit einem Rumpf je Plattform.
  TShell = class(TObject)
  public
    procedure Open(const Path: string); overload;
    procedure Open(Handle: Integer); overload; virtual; abstract;
    procedure Close;
  end;

  // Rümpfe, deren Blöcke je nach Symbol anders beginnen.
  TLog = class(TObject)
  public
    procedure Write(const Text: string);
    procedure Flush;
  end;

  // Ein Abschnitt, den es nur mit einem Symbol gibt.
  TCoder = class(TObject)
  protected
    procedure Init; virtual;
  {$IFDEF WORKAROUND}
  public
    constructor Create; overload;
  {$ENDIF}
  public
    FSize: Integer;
    procedure SetSize(const Value: Integer);
    procedure Reset;
    property Size : Integer read FSize write SetSize;
  end;

implementation

constructor TProbe.Create;
begin
  inherited Create;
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

procedure TLog.Write(const Text: string);
var
  Copy: ^string;
begin
  {$IFDEF UNICODE}
  New(Copy);
  try
    Copy^ := Text;
  {$ELSE}
  New(Copy);
  try
    Copy^ := Text + '';
  {$ENDIF}
    WriteLn(Copy^);
  finally
    Dispose(Copy);
  end;
end;

procedure TLog.Flush;
{$IFNDEF NO_FLUSH}
var
  Done: Boolean;
begin
  Done := True;
  if Done then
    WriteLn('geleert');
{$ELSE}
begin
{$ENDIF}
end;

procedure TCoder.Init;
begin
end;

{$IFDEF WORKAROUND}
constructor TCoder.Create;
begin
  inherited Create;
  Init;
end;
{$ENDIF}

procedure TCoder.SetSize(const Value: Integer);
begin
  if FSize <> Value then
  begin
    FSize := Value;
  end;
end;

procedure TCoder.Reset;
begin
end;

end.
