// The count command's work: how many distinct composites the maker's elements use.
#ifndef KU_IMPORT_COMPOSITE_COUNT_H
#define KU_IMPORT_COMPOSITE_COUNT_H

#include <string>

// One distinct composite name of the count, with the summed quantity of its elements.
struct elementsList {
    std::string name;
    double value;
};

// Counts the distinct composite names of the walls, slabs and roofs that carry the publisher
// property and whose quantities the host can compute, and sends the number. An element that
// cannot be read ends the count without a reply.
void getNumberOfKUElements();

// Writes the number of elements of every element type to standard output. Nothing calls it.
void testCount();

#endif
