-- Twin of array_arith.mvn: Lua has no array operators, so the element-wise
-- * and + are an explicit loop over the 8189 elements.
local n = 8189
local a, b, c = {}, {}, {}
for k = 1, n do
  a[k] = 1.5
  b[k] = 2
end
for i = 1, 2000 do
  for k = 1, n do
    c[k] = a[k] * b[k] + a[k]
  end
end
print(c[n])
