unit Leading;

{$MODE DELPHI}

interface

type
  TCounter = class
    FCount: Integer;
    procedure Reset;
  end;

implementation

procedure TCounter.Reset;
begin
  FCount := 0;
end;

end.
