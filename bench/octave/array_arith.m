% Twin of array_arith.mvn with Octave's element-wise operators.
a = repmat(1.5, 1, 8189);
b = repmat(2, 1, 8189);
for i = 1:2000
  c = a .* b + a;
end
printf("%g\n", c(end));
