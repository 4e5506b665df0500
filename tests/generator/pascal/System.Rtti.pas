{ Stand-in for Delphi's System.Rtti; generated units only name it in their uses clause. }
unit System.Rtti;

interface

implementation

end.
