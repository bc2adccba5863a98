import numpy as np
a = (np.arange(1, 8190) * 7919) % 8191
for r in range(20):
    s = np.sort(a)
    k = np.argsort(np.argsort(a)) + 1
print(s[0] + s[-1] + k[0] + k[-1])
