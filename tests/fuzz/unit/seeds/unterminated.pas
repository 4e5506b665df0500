unit K;
interface
type
  TOpen = class(TObject)
    procedure A;
  { never closed