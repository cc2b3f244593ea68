// The report's one way to read a file: opened for reading only, so that a
// missing file stays missing and nothing is written or locked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/file_fixture.h"

namespace {

using ReadExistingFile = test::FilesFixture;

TEST_F(ReadExistingFile, ReadsWithoutChangingAndRefusesWhatIsNotThere) {
    make_file("projekte/KL2A/SCHUELER/ANNA.log", std::string(77 * 3, 'x'));
    const auto before = snapshot();
    EXPECT_EQ(platform::read_existing_file(prog("PROJEKTE\\kl2a\\schueler\\anna.LOG")), std::string(77 * 3, 'x'))
        << "names without regard to case, as the program finds them";
    EXPECT_EQ(test::number_of([&] { platform::read_existing_file(prog("projekte\\KL2A\\SCHUELER\\BEN.log")); }),
              platform::error::kPathNotFound);
    EXPECT_EQ(test::number_of([&] { platform::read_existing_file(prog("projekte\\KL9Z\\SCHUELER\\BEN.log")); }),
              platform::error::kPathNotFound);
    EXPECT_NE(test::number_of([&] { platform::read_existing_file(prog("projekte\\KL2A")); }), 0) << "a folder is no file";
    EXPECT_EQ(snapshot(), before) << "nothing created";

    // A file the program may not write is still read.
    ::chmod((root + "/projekte/KL2A/SCHUELER/ANNA.log").c_str(), 0444);
    EXPECT_EQ(platform::read_existing_file(prog("projekte\\KL2A\\SCHUELER\\ANNA.log")).size(), 77u * 3);
}

}  // namespace
