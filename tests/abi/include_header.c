/* Compiled once for each public header: it must stand alone, and raise no warning as C99. */
#include VYXS_HEADER
