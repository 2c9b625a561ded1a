// Compiled into programs that open a GL context: Mesa keeps a few allocations until exit, which the
// leak checker of sanitizer builds would report as our leaks. Address and undefined-behaviour
// checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
