// <windows.h> as this program includes it: without the rarely used APIs and
// the min and max macros, and without the empty Yield macro left from 16-bit
// Windows (ours sleeps). Nothing on other systems.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef Yield
#endif
