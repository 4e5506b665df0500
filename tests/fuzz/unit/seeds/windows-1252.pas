unit M;
interface
type
  { Zähler für 5 € }
  TZ = class procedure Run; end;
implementation
end.
