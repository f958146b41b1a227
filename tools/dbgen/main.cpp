// dbgen: builds the packaged db.sqlite from the content folder.
//   dbgen <content-dir> <out-file>
#include <iostream>

#include "storage/PackagedDatabaseBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dbgen <content-dir> <out-file>\n";
        return 2;
    }
    const q3d::DbResult r = q3d::PackagedDatabaseBuilder::build(argv[1], argv[2]);
    if (!r) {
        std::cerr << "dbgen: " << r.error << "\n";
        return 1;
    }
    return 0;
}
