{ Stand-in for Delphi's System.Classes: re-exports the types of Free Pascal's Classes, so that
  each keeps its real kind (an event stays a method pointer, TPoint a record with operators). }
unit System.Classes;

interface

uses
  Classes;

type
  TComponent = Classes.TComponent;
  TComponentName = Classes.TComponentName;
  TPersistent = Classes.TPersistent;
  TCollection = Classes.TCollection;
  TCollectionItem = Classes.TCollectionItem;
  TStrings = Classes.TStrings;
  TStringList = Classes.TStringList;
  TDuplicates = Classes.TDuplicates;
  TStream = Classes.TStream;
  TFiler = Classes.TFiler;
  TReader = Classes.TReader;
  TWriter = Classes.TWriter;
  TOperation = Classes.TOperation;
  TShiftState = Classes.TShiftState;
  TBasicAction = Classes.TBasicAction;
  TThread = Classes.TThread;
  TList = Classes.TList;
  TNotifyEvent = Classes.TNotifyEvent;
  TGetChildProc = Classes.TGetChildProc;
  TGetStrProc = Classes.TGetStrProc;
  TPoint = Classes.TPoint;
  TRect = Classes.TRect;

implementation

end.
