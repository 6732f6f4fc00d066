#if __has_feature(address_sanitizer)

/// Keeps the graphics driver mapped until the leak check has run. Unloaded, it would leave its one-time tables without
/// the globals that point at them, and without names in the report.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}

#endif

#if __has_feature(thread_sanitizer)

/// The software rasteriser counts its fences with atomics that the sanitizer can't see.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n";
}

#endif
