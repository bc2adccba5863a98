local n = 0
for i = 1, 300000 do
  local c = i % 5
  if c == 0 then n = n + 1
  elseif c == 1 then n = n + 2
  elseif c == 2 then n = n + 3
  elseif c == 3 then n = n - 1
  else n = n - 2 end
end
print(n)
