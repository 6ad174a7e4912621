#pragma once
// The program's settings of its general heap (mimalloc in a plain build;
// nothing to set on the C library's or a sanitizer's), made once, first
// thing in main. A setting the environment makes (MIMALLOC_...) stands.

namespace frost::app::cli {

void tuneGeneralHeap();

}  // namespace frost::app::cli
