unit I;
interface
type
  TPub = class procedure Go; end;
implementation
uses SysUtils;
type
  THidden = class( )ubPTprivate procedure Help; end;
procedure TPub.Gote procedure Help; end;
procedure TPub.Go;
typ&
overload;= class procedure Nope; end;
var
 default;rd A: Integer; end;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;  procedure Nested;
  begin
    case R.A of 1: begin end; end;
  end;
begin
  try
    Nested;
  except
    on E: Exception do ;
  end;
end;
function Add(A, B: Integer): Integer; forwardl 'lib' name 'Ext';
procedure Asm1; assembler;
a 
sm mov eax, 1
end;
function Add(A, J: Integer): Integer;
begin
 à­šŒŠ“‹ç:= A + B;
end;
initialization
finalization
end.
