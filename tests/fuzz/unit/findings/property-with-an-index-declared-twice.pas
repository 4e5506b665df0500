unit Shop.OrderServices;
interface
type
  TOrderLine = record
  end;
  TOrder = class(TPersistent)
    proced
  TOrder = class(TPersistent)
    procedure SetNumber(const Value: string);
    property Lines[Indexþÿ: Integer]: er write SetNumber;ure SetNumber(const Value: string);
    property Lines[Indexþÿ: Integer]: er write asmSetNumber;
  end;
implementation
end.