#pragma once
// Whether this build runs under AddressSanitizer. Its heap keeps freed blocks back on purpose (up to
// 256 MB, to catch a use after the free) and lays guard bytes around every block: the memory figures of
// such a build are mostly the sanitizer's own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
