// Whether the tests run under AddressSanitizer: its quarantine keeps freed
// memory for a while, so a resident-size check measures it, not the program.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define LV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LV_ADDRESS_SANITIZER 1
#endif
#endif

namespace lv::test {
#ifdef LV_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
}  // namespace lv::test
