{ header } (* also *) // and
unit D;
interface
type
  { TX = class end; }
  // TY = class end;
  TZ = class
    procedure S(const A: string = 'end; ''quoted'' {not a comment}'#13#10);
    function T(C: Char = #$41): string; (* end *)
    // procedure Hidden;
  end;
implementation
end.
