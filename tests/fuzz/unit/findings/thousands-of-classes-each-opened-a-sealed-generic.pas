unit B;
interface
type
  EFoo = class(Exception);
  TList2<T: class, constructor> = class sealed(TList<T>, I½numebstract end;
implementation
end.
