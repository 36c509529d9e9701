// The two names that make a library an engine library, and no more.
#include <algorithm>
#include <cstdint>

extern "C" int32_t __stdcall EngineGetType() { return 3; }

extern "C" int32_t __stdcall EngineGetName(char* buf, int32_t* len) {
    static const char name[] = "Bare";
    const int32_t n = int32_t(sizeof name - 1);
    const bool fits = buf && *len >= n;
    *len = n;
    if (fits) std::copy(name, name + n, buf); // no NUL: the buffer protocol
    return fits ? -1 : 0;
}
