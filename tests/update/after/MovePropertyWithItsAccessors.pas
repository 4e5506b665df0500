unit Level;

interface

type
  TLevel = class(TObject)
  private
    FValue: Integer;
  public
    function GetValue: Integer;
    procedure SetValue(const Value: Integer);
  protected
    property Value : Integer read GetValue write SetValue;
  end;

implementation

function TLevel.GetValue: Integer;
begin
  Result := FValue;
end;

procedure TLevel.SetValue(const Value: Integer);
begin
  if FValue <> Value then
  begin
    FValue := Value;
  end;
end;

end.
