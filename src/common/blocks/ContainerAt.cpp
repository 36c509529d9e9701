#include "common/blocks/ContainerAt.h"

#include <limits>

void InContainerAt(TStream& Stream, const std::function<void(TBlocksManager&)>& Work) {
    const int64_t start = Stream.GetPosition();
    if (start < 0 || start > std::numeric_limits<int32_t>::max()) throw EBMError(L"数据流位置超出范围");
    int64_t end = start;
    {
        // The window and the manager go before the stream is moved: the manager writes its
        // directory when it ends.
        TStreamPortion portion;
        portion.Associate(&Stream, int32_t(start), 0);
        TBlocksManager blocks;
        blocks.Associate(&portion);
        Work(blocks);
        end = start + blocks.MaxDataSize();
    }
    Stream.SetPosition(end);
}
