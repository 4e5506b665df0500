unit Leading;

{$MODE DELPHI}

interface

type
  {$M+}
  TCounter = class
  public
    FCount: Integer;
    procedure Reset;
  private
    FTotal: Integer;
  published
    procedure SetTotal(const Value: Integer);
    property Total : Integer read FTotal write SetTotal;
  end;
  {$M-}

implementation

procedure TCounter.Reset;
begin
  FCount := 0;
end;

procedure TCounter.SetTotal(const Value: Integer);
begin
  if FTotal <> Value then
  begin
    FTotal := Value;
  end;
end;

end.
