unit Shop.OrderServices;
interface
type
  TOrderLine = record
  end;
  TOrder = class(TPersistent)
    procedure SetNumber(const Value: string);
    property Lines[Index: Integer]: er write SetNumber;
  end;
implementation
end.