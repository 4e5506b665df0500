unit N;
interface
type
  TÜ = class property Größe: Integer read FGröße; end;
implementation
end.
