// Owner of the test binaries' precompiled GoogleTest header; never run.
int main() { return 0; }
