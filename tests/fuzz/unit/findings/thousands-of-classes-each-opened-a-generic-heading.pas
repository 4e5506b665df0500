unit B;
interface
type
  EFoo = class(Exception);
  TList2<T: class, constructor> = class sealed(TList<T>, IEnumebstract end;
implementation
end.
