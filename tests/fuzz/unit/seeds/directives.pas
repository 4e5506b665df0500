unit E;
{$MODE DELPHI}
interface
type
  {$M+}
  TA = class
    procedure Pub;
  {$IFDEF X}
    procedure OnlyX;
  {$ELSE}
    procedure NotX;
  {$ENDIF}
  {$I members.inc}
  {$IF CompilerVersion > 30}
    procedure Newer;
  {$IFEND}
  end;
  {$M-}
  (*$TYPEINFO ON*)
  TB = class procedure C; end;
implementation
end.
