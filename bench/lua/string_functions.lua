local t = "the quick brown fox jumps over the lazy dog"
local n = 0
for i = 1, 100000 do
  local s = i % 40 + 1
  local w = t:sub(s, s + 2)
  n = n + t:find(w, 1, true) + #(w:gsub("o", "00"))
end
print(n)
