# Twin of array_arith.mvn with NumPy's whole-array operators.
import numpy as np

a = np.full(8189, 1.5)
b = np.full(8189, 2.0)
for i in range(2000):
    c = a * b + a
print(c[-1])
