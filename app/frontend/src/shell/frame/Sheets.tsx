import "./formatBadge.css";
import "./Sheets.css";

/**
 * Three tilted sheets badged by format, the middle one's lines blacked out. While `moving` (documents
 * are being redacted) the lines black out in a slow loop; otherwise the picture stands still, so an
 * idle window paints nothing.
 */
export function Sheets({ small = false, moving = false }: { small?: boolean; moving?: boolean }) {
  return (
    <div className={`sheets${small ? " is-small" : ""}${moving ? " is-moving" : ""}`} aria-hidden="true">
      <div className="sheet sheet-left">
        <span className="sheet-badge badge-grey">TXT</span>
        <i className="sheet-line" />
        <i className="sheet-line short" />
      </div>
      <div className="sheet sheet-right">
        <span className="sheet-badge badge-blue">DOCX</span>
        <i className="sheet-line" />
        <i className="sheet-line short" />
      </div>
      <div className="sheet sheet-middle">
        <span className="sheet-badge badge-red">PDF</span>
        <i className="sheet-line">
          <b className="sheet-bar bar-one" />
        </i>
        <i className="sheet-line">
          <b className="sheet-bar bar-two" />
        </i>
        <i className="sheet-line short" />
      </div>
    </div>
  );
}
