local count = 0
function OnEvent(value, name)
    count = count + value
end
while count < 3 do
    count = count + 1
    Wait()
end
local t = {}
for i = 1, 10 do t[i] = string.format("%d:%s", i, tostring(count)) end
