unit WatcherUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TWatcher = class(TComponent)
  protected
    procedure Loaded; override;
    procedure Notification(AComponent: TComponent; Operation: TOperation); override;
    function GetChildOwner: TComponent; override;
    procedure GetChildren(Proc: TGetChildProc; Root: TComponent); override;
  public
    constructor Create(AOwner: TComponent); override;
    procedure Assign(Source: TPersistent); override;
    function GetNamePath: string; override;
    class function NewInstance: TObject; override;
  end;

implementation

constructor TWatcher.Create(AOwner: TComponent);
begin
  inherited;
end;

procedure TWatcher.Loaded;
begin
  inherited;
end;

procedure TWatcher.Notification(AComponent: TComponent; Operation: TOperation);
begin
  inherited;
end;

procedure TWatcher.Assign(Source: TPersistent);
begin
  if Source is TWatcher then
  begin
  end
  else
    inherited Assign(Source);
end;

function TWatcher.GetNamePath: string;
begin
  Result := inherited GetNamePath;
end;

function TWatcher.GetChildOwner: TComponent;
begin
  Result := inherited GetChildOwner;
end;

procedure TWatcher.GetChildren(Proc: TGetChildProc; Root: TComponent);
begin
  inherited;
end;

class function TWatcher.NewInstance: TObject;
begin
  Result := inherited NewInstance;
end;

end.
