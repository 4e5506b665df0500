unit C;
interface
type
  TN = class;
  TNC = class of TN;
  TR = packed record A, B: Byte; case K: Integer of 0: (X: Double); 1: (Y: record Z: Byte; end); end;
  I1 = interface(IInterface) ['{00000000-0000-0000-0000-000000000000}'] procedure P; end;
  D1 = dispinterface ['{00000000-0000-0000-0000-000000000001}'] procedure Q; dispid 1; end;
  TH = class helper for TN procedure V; end;
  TRH = record helper for TR function W: Integer; end;
  TE = (e1, e2);
  TP = procedure(Sender: TObject) of object;
  TF = reference to function(A: Integer): string;
  TCb = function: Integer; stdcall;
  TOld = object(TObject) F: Integer; procedure M; end;
  TN = class(TObject) end;
implementation
end.
