local i, n = 0, 0
while i < 1000000 do
  i = i + 1
  if i % 3 == 0 then
    n = n + 1
  else
    n = n - 1
  end
end
print(n)
