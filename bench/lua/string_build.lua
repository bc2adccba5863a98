local s
for r = 1, 200 do
  s = ""
  for i = 1, 300 do
    s = s .. "ab"
  end
end
print(#s)
