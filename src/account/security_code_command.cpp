/*
 * Requests a security code and, from the reply, loads its glyph block before handing the id and
 * the code to the caller.
 */
#include "account/security_code_command.h"

#include "game/glyphs.h"
#include "link/command.h"
#include "protocol/type_ids.h"

namespace quorvex::cSC_UR_SecurityCode {

void Go(std::function<void(int nRC, const Bytes& acPID_SC, const Bytes& acSC)> cbApp) {
    bSC::Send(CID::UR_SECURITY_CODE, bSC::Data().U8(TID::QX_NUMBER_IMAGE_48x70),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  // The reads must keep this order, since each takes the next field of the reply.
                  const Bytes id = reply.Data().Binary();
                  const Bytes code = reply.Data().Chunk();
                  const Bytes glyphBlock = reply.Data().Binary();
                  if (reply.Intact()) {
                      // Comes before the callback, which may draw the code with these glyphs at
                      // once.
                      cNI::Load(glyphBlock);
                  }
                  reply.CallBack({"cSC_UR_SecurityCode", 13}, cbApp, reply.Code(), id, code);
              });
}

}  // namespace quorvex::cSC_UR_SecurityCode
