unit B;
interface
type
  EFoo = class(Exception);
  TList2<T: (*ass, con
end.
