import { useRef, useState, type DragEvent } from "react";

/** Marks a drop zone while files are dragged over it and hands the drop's data on. */
export function useDropTarget(onDrop: (data: DataTransfer) => void) {
  const [marked, setMarked] = useState(false);
  // Entering a child fires enter before the parent's leave: count to know when the pointer is really out.
  const depth = useRef(0);
  const handlers = {
    onDragEnter(event: DragEvent) {
      event.preventDefault();
      depth.current += 1;
      setMarked(true);
    },
    onDragOver(event: DragEvent) {
      event.preventDefault();
      event.stopPropagation();
      event.dataTransfer.dropEffect = "copy";
    },
    onDragLeave() {
      depth.current = Math.max(0, depth.current - 1);
      if (depth.current === 0) setMarked(false);
    },
    onDrop(event: DragEvent) {
      event.preventDefault();
      event.stopPropagation();
      depth.current = 0;
      setMarked(false);
      onDrop(event.dataTransfer);
    },
  };
  return { marked, handlers };
}
