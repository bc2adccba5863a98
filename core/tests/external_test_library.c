/* A library for the EXTERNAL and DLL table tests: one routine in mixed
   case, one in capitals. */
int ExtAdd(int a, int b) { return a + b; }
int EXTSEVEN(void) { return 7; }

/* For the call tests: one routine for each declared type, echoing or
   changing what it receives. */
#include <stdint.h>
#include <string.h>

int16_t ExtEchoInteger(int16_t v) { return v; }
uint16_t ExtEchoWord(uint16_t v) { return v; }
int32_t ExtEchoLong(int32_t v) { return v; }
uint32_t ExtEchoDword(uint32_t v) { return v; }
int8_t ExtEchoChar(int8_t v) { return v; }
uint8_t ExtEchoByte(uint8_t v) { return v; }
double ExtHalf(double v) { return v / 2; }
int32_t ExtLength(const char* text) { return (int32_t)strlen(text); }
/* Doubles the real the pointer addresses, so that the variable changes. */
int32_t ExtDoubleIt(double* v) {
  *v *= 2;
  return 0;
}
/* Capitals in place: a string changed through its address. */
int32_t ExtUpper(char* text) {
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = (char)(*text - 'a' + 'A');
  return 0;
}

struct ExtEight {
  unsigned char bytes[8];
};
/* The bytes of a structure passed by value, added up. */
int32_t ExtSumEight(struct ExtEight s) {
  int32_t sum = 0;
  for (int i = 0; i < 8; ++i) sum += s.bytes[i];
  return sum;
}
/* A structure returned by value: the bytes in reverse order. */
struct ExtEight ExtReverseEight(struct ExtEight s) {
  struct ExtEight r;
  for (int i = 0; i < 8; ++i) r.bytes[i] = s.bytes[7 - i];
  return r;
}
/* Whether a pointer is the null pointer: POINTER(0) passes it as it is. */
int32_t ExtIsNull(const void* p) { return p == 0; }
