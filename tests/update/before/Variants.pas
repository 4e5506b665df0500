unit Variants;

interface

type
  // Eine Klasse, die es je nach Symbol in zwei Fassungen gibt.
  {$IFDEF MODERN}
  TCache = class(TInterfacedObject)
  public
    procedure Clear;
  end;
  {$ELSE}
  TCache = class(TObject)
  public
    procedure Clear;
    procedure Reset;
  end;
  {$ENDIF}

implementation

procedure TCache.Clear;
begin
end;

{$IFNDEF MODERN}
procedure TCache.Reset;
begin
  Clear;
end;
{$ENDIF}

end.
