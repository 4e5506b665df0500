unit B;
interface
type
  EFoo = class(Exception);
  TList2<T: class, constructor> = class sealed(TList<T>, IEnumerable<T>)
    function First: T;
  end;
  TShape = class abstract end;
implementation
end.
