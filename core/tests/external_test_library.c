/* A library for the EXTERNAL and DLL table tests: one routine in mixed
   case, one in capitals. */
int ExtAdd(int a, int b) { return a + b; }
int EXTSEVEN(void) { return 7; }
