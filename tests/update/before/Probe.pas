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

end.
