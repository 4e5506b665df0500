{ Stand-in for Delphi's System.Classes: re-exports the TComponent of Free Pascal's Classes. }
unit System.Classes;

interface

uses
  Classes;

type
  TComponent = Classes.TComponent;

implementation

end.
