// The shipped allocator's settings, which jemalloc reads from this symbol when the program starts
// (the MALLOC_CONF environment variable still adds to them).
//
// Bitmaps of a few hundred kilobytes are drawn and freed by the thousand (thumbnails, previews,
// PNG export, the library's grid). Blocks above the thread cache's limit (32 KiB by default) come
// from extents whose pages jemalloc gives back and then faults in afresh for every bitmap: a
// 256-pixel icon cost about 85 page faults. Caching blocks of up to 1 MiB per thread reuses them
// instead, with no faults; the cache is bounded per size class and trimmed as it goes idle.
//
// Pages freed are given back to the system by the allocator's own background threads. Otherwise
// the thread that happens to allocate next gives them back, with a flush of every core's address
// translations: at the drop of a large selection that was the main thread, for several
// milliseconds of a frame.
//
// One background thread does that for every arena. With the default of four, the first allocation of
// each new thread (the task pool's, which a document's first compile starts) gets a new arena,
// whose background thread the first one is woken to start; woken, it also sweeps the main arena,
// giving back the pages freed before the compile (by the document's read and whatever ran before
// it) while the pool's threads fault pages in and run that compile: up to a hundred madvise calls,
// each flushing the address translations of every core the compile runs on, which made the first
// compile up to half as slow again as the ones after it.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "tcache_max:1048576,background_thread:true,max_background_threads:1";
}
