program P;
var i, n: Integer; s: string;
begin
  n := 0;
  for i := 1 to 10 do
    if i mod 2 = 0 then n := n + i else s := s + IntToStr(i);
  while n > 0 do begin n := n - 3; end;
  case n of 0: s := 'zero'; 1, 2: s := Copy(s, 1, 2); else s := UpperCase(s); end;
end.
