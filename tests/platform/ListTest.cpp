/*
 * Checks that TList hands back the very pointers it was given, keeps its indexes contiguous and
 * throws EListError for a bad index, with each test starting from a fresh three-entry list.
 */
#include "platform/List.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int& item : items) list.Add(&item);
  }

  std::array<int, 3> items{10, 20, 30};
  TList list;
};

TEST_F(ListTest, AddAppendsAndReturnsTheIndex) {
  int extra = 40;
  EXPECT_EQ(list.Add(&extra), 3);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.At<int>(3), &extra);
  EXPECT_EQ(*list.At<int>(1), 20);
}

TEST_F(ListTest, OutOfRangeRaisesListError) {
  int extra = 0;
  // With three entries, -1 and 3 are the nearest invalid indexes on either side.
  for (int index : {-1, 3, 1000}) {
    EXPECT_THROW(list.Get(index), EListError) << index;
    EXPECT_THROW(list.Put(index, &extra), EListError) << index;
    EXPECT_THROW(list.Delete(index), EListError) << index;
  }
  EXPECT_EQ(list.Count(), 3);
  TList empty;
  EXPECT_THROW(empty.Get(0), EListError);
}

TEST_F(ListTest, DeleteAndRemoveCloseTheGap) {
  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(0), &items[1]);
  // Delete(0) moved items[2] from index 2 to 1, which is the index Remove reports; the second call
  // finds nothing.
  EXPECT_EQ(list.Remove(&items[2]), 1);
  EXPECT_EQ(list.Remove(&items[2]), -1);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.IndexOf(&items[1]), 0);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListTest, PutReplacesInPlace) {
  int extra = 99;
  list.Put(1, &extra);
  EXPECT_EQ(list.Get(1), &extra);
  EXPECT_EQ(list.IndexOf(&items[1]), -1);
}

}  // namespace
