#pragma once
// Preconditions that must hold. Q3D_ASSERT(condition, "message") stops the program with the
// message, the condition and the place when the condition is false, in debug and sanitizer
// builds; release builds leave the check out.
namespace q3d::detail {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}

#ifdef NDEBUG
#define Q3D_ASSERT(condition, message) static_cast<void>(0)
#else
#define Q3D_ASSERT(condition, message)  \
    ((condition) ? static_cast<void>(0) \
                 : ::q3d::detail::assertFailed(#condition, message, __FILE__, __LINE__))
#endif
