unit I;
interface
type
  TPub = class procedure Go; end;
implementation
uses SysUtils;
type
  THidden = class(TPub) private procedure Help; end;
procedure TPub.Go;
type
  TLocal = class procedure Nope; end;
var
  R: record A: Integer; end;
  procedure Nested;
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
function Add(A, B: Integer): Integer; forward;
function Ext: Integer; stdcall; external 'lib' name 'Ext';
procedure Asm1; assembler;
asm
  mov eax, 1
end;
function Add(A, B: Integer): Integer;
begin
  Result := A + B;
end;
initialization
finalization
end.
