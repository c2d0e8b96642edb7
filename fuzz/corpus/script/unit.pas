unit U;
interface
function Doppio(x: Integer): Integer;
implementation
function Doppio(x: Integer): Integer;
begin
  Result := x * 2;
end;
procedure Main;
var L: TZorvGraphicText;
begin
  try L := nil; except on E: Exception do ; end;
end;
end.
