unit H;
interface
type
  TA = class
  public
    procedure Run(
      const A: Integer;   // first
      B: string);
      overload;
      virtual;
    property Value: Integer
      read FValue
      write SetValue;
  end;
implementation
end.
